#!/usr/bin/python3
"""Writes the files of this folder with other programs: LibreOffice, openpyxl, XlsxWriter, xlwt, python-docx, dbf."""

import base64
import datetime
import io
import os
import shutil
import subprocess
import tempfile

import dbf
import docx
import openpyxl
import xlsxwriter
import xlwt
from docx.oxml import OxmlElement
from openpyxl.chart import BarChart, Reference

PIXEL = base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
STAFF = [(1, "Ada", datetime.date(1915, 12, 10), 1234.5),
         (2, "Борис  & <co>", datetime.date(2010, 1, 1), -0.25),
         (3, "Zoë", datetime.date(2024, 2, 29), 0)]


def convert(source, target):
    with tempfile.TemporaryDirectory() as folder:
        extension = target.rsplit(".", 1)[1]
        subprocess.run(["soffice", "-env:UserInstallation=file://" + folder, "--headless", "--convert-to",
                        extension, "--outdir", folder, source], check=True)
        shutil.move(os.path.join(folder, source.rsplit(".", 1)[0] + "." + extension), target)


def write_openpyxl():
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    data.append(["ID", "NAME", "BORN", "PAY"])
    for row in STAFF:
        data.append(row)
        data.cell(data.max_row, 3).number_format = "mm-dd-yy"
    book.create_sheet("Aux").sheet_state = "hidden"
    book["Aux"]["A1"] = "hidden"
    book.create_sheet("Sys").sheet_state = "veryHidden"
    book.save("openpyxl.xlsx")


def write_formulas():
    book = openpyxl.Workbook()
    sheet = book.active
    for value in [2, 3, "=A1+A2", "=VLOOKUP(3,A1:A2,1,0)", '="a"&"é"', "=AVERAGE(A1:A2)*-2", "=IF(A1>A2,1,MAX(A1:A2,1))",
                  "=1/0"]:
        sheet.append([value])
    for row in range(1, 9):
        sheet.cell(row, 2, "=A%d*10" % row if row < 5 else None)
    chart = BarChart()
    chart.add_data(Reference(sheet, 1, 1, 1, 2))
    sheet.add_chart(chart, "D1")
    book.create_sheet("Behind")["A1"] = "behind the chart"
    book.save("formulas.xlsx")
    convert("formulas.xlsx", "formulas.xls")
    os.remove("formulas.xlsx")


def write_xlsxwriter():
    book = xlsxwriter.Workbook("xlsxwriter.xlsx", {"date_1904": True, "constant_memory": True})
    sheet = book.add_worksheet()
    bold = book.add_format({"bold": True})
    sheet.write_rich_string("A1", bold, "Bold", " text")
    sheet.write_datetime("B1", datetime.datetime(2010, 1, 1, 12, 30), book.add_format({"num_format": "yyyy-mm-dd hh:mm"}))
    sheet.write_datetime("C1", datetime.time(6, 7, 8), book.add_format({"num_format": 21}))
    sheet.write("D1", 0.1234, book.add_format({"num_format": 10}))
    sheet.write("E1", True)
    sheet.write_formula("F1", '="x"', None, "x")
    sheet.merge_range("A2:C2", "merged", bold)
    book.close()


def write_xlwt():
    book = xlwt.Workbook()
    book.add_sheet("First")
    sheet = book.add_sheet("Orders")
    day = xlwt.easyxf(num_format_str="DD.MM.YYYY")
    for column, caption in enumerate(["ID", "NAME", "BORN"]):
        sheet.write(0, column, caption)
    for row in range(1, 3001):
        sheet.write(row, 0, row)
        sheet.write(row, 1, "Заказ %d" % row)
        sheet.write(row, 2, datetime.date(2000, 1, 1) + datetime.timedelta(row), day)
    book.save("xlwt.xls")


def write_dbf():
    for name, kind in [("dbase.dbf", "db3"), ("foxpro.dbf", "vfp")]:
        table = dbf.Table(name, "NAME C(30); BORN D; PAY N(10,2); NOTE M", dbf_type=kind, codepage="cp1251")
        table.open(dbf.READ_WRITE)
        for number, text, born, pay in STAFF[:2]:
            table.append((text, born, pay, "заметка %d" % number))
        table.close()


def write_docx():
    document = docx.Document()
    table = document.add_table(4, 3)
    for cell, text in zip(table.rows[0].cells, ["ID", "NAME", "PHOTO"]):
        cell.text = text
    table.cell(1, 0).merge(table.cell(2, 0)).text = "1"
    paragraph = table.cell(1, 1).paragraphs[0]
    paragraph.add_run("one ")
    paragraph.add_run("bold").bold = True
    link = OxmlElement("w:hyperlink")
    link.append(paragraph.add_run(" link")._r)
    paragraph._p.append(link)
    table.cell(1, 1).add_paragraph("second")
    picture = table.cell(1, 2).paragraphs[0].add_run().add_picture(io.BytesIO(PIXEL))
    picture._inline.docPr.set("name", "image1")
    table.cell(2, 1).add_table(1, 1).cell(0, 0).text = "nested"
    table.cell(3, 0).merge(table.cell(3, 1)).text = "4"
    document.save("python.docx")


os.chdir(os.path.dirname(os.path.abspath(__file__)))
write_openpyxl()
write_formulas()
write_xlsxwriter()
write_xlwt()
write_dbf()
write_docx()
for kind in ["xlsx", "xls", "ods", "html"]:
    convert("openpyxl.xlsx", "office." + kind)
convert("xlsxwriter.xlsx", "1904.xls")
convert("python.docx", "office.odt")
